#pragma once
// Sample buffers, WAV writing and the synthesised sounds of the game: animal
// calls, world ambience, guns, reloads, calls and the cash register.
// Every random draw comes from a seeded generator, so the same build gives
// the same bytes.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace rw::sound {

constexpr int kRate = 22050;
using Buffer = std::vector<float>;

class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_s(seed * 0x9E3779B97F4A7C15ULL + 0x1234567ULL) {}
    double uniform()  // [0, 1)
    {
        m_s ^= m_s >> 12;
        m_s ^= m_s << 25;
        m_s ^= m_s >> 27;
        return double((m_s * 0x2545F4914F6CDD1DULL) >> 11) * (1.0 / 9007199254740992.0);
    }
    double noise() { return uniform() * 2.0 - 1.0; }

private:
    std::uint64_t m_s;
};

QByteArray wavBytes(const Buffer& b, int rate = kRate);
// Removes any DC offset and scales so the peak sits at peakDb dBFS.
void finishLevel(Buffer& b, double peakDb);
Buffer silence(double seconds);
void append(Buffer& to, const Buffer& from);

// id of the animal sound table: the kind of call made for it.
struct AnimalCall {
    int id;
    QString what;  // "elk bugle", ...
};
std::vector<AnimalCall> animalCalls();
Buffer animalSound(int id);

struct WorldSound {
    QString code;  // world code: file sound\a<code>.wav
    QString what;
};
std::vector<WorldSound> worldSounds();
Buffer worldAmbience(const QString& code, double seconds);

Buffer gunSound(int weapon);     // sound\wepsnd<n>.wav, n = 1..9
Buffer reloadSound(int weapon);  // sound\reload<n>.wav
Buffer callSound(int item);      // sound\item<n>.wav, n = 7..12
Buffer registerSound();          // sound\cregstr.wav
Buffer movingSound();            // sound\moving.wav: an animal stirs (leaves, a twig)

}  // namespace rw::sound
