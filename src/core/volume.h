#pragma once
// The game's sound volume: the optional "VOLUME" setting (0..100, 100 when
// missing or no number; the settings screen writes it) and the keys that turn the sound down, up and
// off while playing. The level is what the one mixer plays every sound at.
#include <QString>

namespace rw {

namespace settings {
inline constexpr const char* Volume = "VOLUME";
}

// "VOLUME" of section "Hunt" in the settings file: its leading number, kept
// within 0..100; 100 when the file or the key is missing or holds no number.
int SettingVolume(const QString& iniFile);

class VolumeLevel {
public:
    static constexpr int Step = 10;
    explicit VolumeLevel(int level = 100);

    int level() const { return m_level; }  // the level set, also while off
    bool off() const { return m_off; }
    int effective() const { return m_off ? 0 : m_level; }  // what is played

    // Down and up by one step (and back on when the sound was off); off
    // silences the sound and, pressed again, brings back the level it had.
    void down();
    void up();
    void toggleOff();

    // What the brief on-screen display says: "Volume 70 %" or "Sound off".
    QString text() const;

private:
    int m_level;
    bool m_off = false;
};

}  // namespace rw
