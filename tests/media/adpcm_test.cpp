// Block-coded sound: an MS-ADPCM file lasts as long as its own sample count
// says, not as long as its padded last block.
#include "platform/media/audio_output.h"
#include "platform/media/media_decoder.h"
#include "support/fixtures.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

namespace rw {
namespace {

// A mono MS-ADPCM file of `samples` samples at 22050 Hz in blocks of 512
// bytes (1012 samples each), with its "fact" chunk; the blocks are silence.
QByteArray msAdpcmWav(quint32 samples)
{
    const int blockAlign = 512, perBlock = 1012;
    const int blocks = int((samples + perBlock - 1) / perBlock);
    QByteArray fmt;
    {
        QDataStream d(&fmt, QIODevice::WriteOnly);
        d.setByteOrder(QDataStream::LittleEndian);
        const qint16 coef[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
        d << quint16(2) << quint16(1) << quint32(22050) << quint32(22050 * blockAlign / perBlock) << quint16(blockAlign)
          << quint16(4) << quint16(32) << quint16(perBlock) << quint16(7);
        for (const auto& c : coef)
            d << c[0] << c[1];
    }
    QByteArray block(blockAlign, '\0');
    block[1] = 16;  // the block's first step size
    QByteArray data;
    for (int i = 0; i < blocks; ++i)
        data += block;
    QByteArray out;
    QDataStream d(&out, QIODevice::WriteOnly);
    d.setByteOrder(QDataStream::LittleEndian);
    auto chunk = [&](const char* id, const QByteArray& body) {
        d.writeRawData(id, 4);
        d << quint32(body.size());
        d.writeRawData(body.constData(), int(body.size()));
    };
    d.writeRawData("RIFF", 4);
    d << quint32(4 + 8 + fmt.size() + 8 + 4 + 8 + data.size());
    d.writeRawData("WAVE", 4);
    chunk("fmt ", fmt);
    QByteArray fact(4, '\0');
    for (int i = 0; i < 4; ++i)
        fact[i] = char((samples >> (8 * i)) & 0xFF);
    chunk("fact", fact);
    chunk("data", data);
    return out;
}

TEST(MsAdpcm, LastsAsLongAsItsOwnSampleCount)
{
    test::TempFolder folder;
    const QString path = folder.write(QStringLiteral("call.wav"), msAdpcmWav(39690));  // 1800 ms
    ClipInfo info;
    QString problem;
    ASSERT_TRUE(probeClip(path, info, problem)) << problem.toStdString();
    EXPECT_EQ(info.lengthMs, 1800);
    auto source = std::make_shared<AudioSource>();
    {
        AudioDecoder decoder(path, source);
        QElapsedTimer guard;
        guard.start();
        while (!source->decodingDone() && guard.elapsed() < 20000)
            QThread::msleep(5);
    }
    ASSERT_TRUE(source->decodingDone());
    // 1800 ms at the output's 44100 Hz, give or take the resampler's edge;
    // the padded last block would make it 1835 ms.
    EXPECT_NEAR(double(source->decodedFrames()), 1800.0 * AudioOutput::Rate / 1000, 64.0);
}

}  // namespace
}  // namespace rw
