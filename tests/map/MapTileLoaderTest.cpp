#include "LoopbackTileServer.h"
#include "platform/MapTileLoader.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QByteArray pngOfSide(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray okResponse(const QByteArray& body, qint64 announcedLength = -1)
{
    const qint64 length = announcedLength < 0 ? body.size() : announcedLength;
    return "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " + QByteArray::number(length)
         + "\r\n\r\n" + body;
}

struct HostileCase
{
    const char* what;
    QByteArray response;
    MapTileLoader::State expected;
};

// The loader's transfer timeout is 20 s; a refused answer must come well before it.
constexpr int Patience = 6000;

} // namespace

TEST(MapTileLoader, TakesOnlyWhatCanBeATileFromTheServer)
{
    const HostileCase cases[] = {
        {"an ordinary tile", okResponse(pngOfSide(256)), MapTileLoader::State::Ready},
        {"a page that is no picture", okResponse("<html>quota exceeded</html>"), MapTileLoader::State::Failed},
        // Decodes to 36 MB: it would push every real tile out of the memory cache.
        {"a picture far larger than a tile", okResponse(pngOfSide(3000)), MapTileLoader::State::Failed},
        // Announces 64 MB and then sends slowly (here: not at all after the first bytes).
        {"a body announced far beyond a tile", okResponse(QByteArray(64 * 1024, 'x'), 64LL * 1024 * 1024),
         MapTileLoader::State::Failed},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackTileServer server;
        ASSERT_TRUE(server.listen());
        server.setRawResponse(c.response);
        QTemporaryDir cache;
        MapTileLoader loader(cache.path());
        const QString url = QStringLiteral("http://127.0.0.1:%1/5/16/10.png").arg(server.port());
        loader.request(url);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const MapTileLoader::State state = loader.state(url);
                return state == MapTileLoader::State::Ready || state == MapTileLoader::State::Failed;
            },
            Patience));
        EXPECT_EQ(loader.state(url), c.expected);
        const QImage tile = loader.tile(url);
        EXPECT_LE(tile.width(), 1024);
        EXPECT_LE(tile.height(), 1024);
        // Nothing is asked for again by itself.
        QTest::qWait(100);
        EXPECT_EQ(server.requests().size(), 1);
    }
}
