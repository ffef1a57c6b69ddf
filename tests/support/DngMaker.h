#pragma once

// Writes small but genuine DNG files: a JPEG preview in the first directory (as cameras and
// converters store it) and a 16-bit Bayer raw image in a sub-directory, so LibRaw takes them
// for what they are. Header-only because the benchmarks use it too.

#include <algorithm>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QtEndian>

namespace DngMaker {

namespace detail {

enum Type : quint16 { Byte = 1, Ascii = 2, Short = 3, Long = 4 };

struct Entry
{
    quint16 tag;
    Type type;
    QList<quint32> values; // bytes, shorts or longs; Ascii takes `text`
    QByteArray text;
};

inline int typeSize(Type t)
{
    return t == Short ? 2 : (t == Long ? 4 : 1);
}

class Writer
{
public:
    QByteArray data;

    void put16(quint16 v) { char b[2]; qToLittleEndian(v, b); data.append(b, 2); }
    void put32(quint32 v) { char b[4]; qToLittleEndian(v, b); data.append(b, 4); }
    void patch32(qsizetype at, quint32 v) { qToLittleEndian(v, data.data() + at); }
    void align() { if (data.size() % 2) data.append('\0'); }

    // Writes the directory at the current end; values that do not fit in four bytes follow it.
    // Returns where the "next directory" offset sits, for the caller to patch.
    qsizetype writeDirectory(QList<Entry> entries)
    {
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
        align();
        put16(quint16(entries.size()));
        QList<qsizetype> valueSlots;
        for (const Entry& e : entries) {
            put16(e.tag);
            put16(e.type);
            const quint32 count = e.type == Ascii ? quint32(e.text.size() + 1) : quint32(e.values.size());
            put32(count);
            valueSlots << data.size();
            put32(0);
        }
        const qsizetype next = data.size();
        put32(0);
        for (int i = 0; i < entries.size(); ++i) {
            const Entry& e = entries.at(i);
            QByteArray bytes;
            if (e.type == Ascii) {
                bytes = e.text + '\0';
            } else {
                for (quint32 v : e.values) {
                    char b[4];
                    if (e.type == Long) { qToLittleEndian(v, b); bytes.append(b, 4); }
                    else if (e.type == Short) { qToLittleEndian(quint16(v), b); bytes.append(b, 2); }
                    else bytes.append(char(v));
                }
            }
            if (bytes.size() <= 4) {
                bytes.resize(4, '\0');
                data.replace(valueSlots.at(i), 4, bytes);
            } else {
                align();
                patch32(valueSlots.at(i), quint32(data.size()));
                data.append(bytes);
            }
        }
        return next;
    }
};

inline QByteArray jpegOf(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB888).save(&buffer, "JPEG", quality);
    return bytes;
}

} // namespace detail

inline QByteArray jpeg(const QImage& image, int quality = 85)
{
    return detail::jpegOf(image, quality);
}

// A further JPEG in a sub-directory of its own, after the raw image's, as converters store a
// larger preview or a full-size JPEG; `declared` is the size its directory gives.
struct SubImage
{
    QByteArray jpeg;
    QSize declared;
};

// The bytes of a DNG whose embedded preview is `preview` and whose Orientation tag is
// `orientation` (1 upright, 6 turned a quarter clockwise, 3 upside down, 8 a quarter anticlockwise).
inline QByteArray bytes(const QImage& preview, int orientation = 1, int quality = 85,
                        const QList<SubImage>& subImages = {})
{
    using namespace detail;
    const QByteArray jpeg = jpegOf(preview, quality);
    constexpr quint32 rawSide = 64;
    QByteArray raw(rawSide * rawSide * 2, '\0');
    for (quint32 i = 0; i < rawSide * rawSide; ++i)
        qToLittleEndian(quint16(500 + (i % 97) * 30), raw.data() + i * 2);

    Writer w;
    w.data.append("II", 2);
    w.put16(42);
    w.put32(0); // first directory, patched below

    const quint32 jpegAt = quint32(w.data.size());
    w.data.append(jpeg);
    w.align();
    const quint32 rawAt = quint32(w.data.size());
    w.data.append(raw);

    w.align();
    const quint32 rawDirAt = quint32(w.data.size());
    w.writeDirectory({
        {254, Long, {0}, {}},
        {256, Long, {rawSide}, {}},
        {257, Long, {rawSide}, {}},
        {258, Short, {16}, {}},
        {259, Short, {1}, {}},
        {262, Short, {32803}, {}},
        {273, Long, {rawAt}, {}},
        {277, Short, {1}, {}},
        {278, Long, {rawSide}, {}},
        {279, Long, {quint32(raw.size())}, {}},
        {284, Short, {1}, {}},
        {33421, Short, {2, 2}, {}},
        {33422, Byte, {0, 1, 1, 2}, {}},
        {50714, Long, {0}, {}},
        {50717, Long, {4095}, {}},
    });

    QList<quint32> subDirs{rawDirAt};
    for (const SubImage& sub : subImages) {
        w.align();
        const quint32 at = quint32(w.data.size());
        w.data.append(sub.jpeg);
        w.align();
        subDirs << quint32(w.data.size());
        w.writeDirectory({
            {254, Long, {1}, {}},
            {256, Long, {quint32(sub.declared.width())}, {}},
            {257, Long, {quint32(sub.declared.height())}, {}},
            {258, Short, {8, 8, 8}, {}},
            {259, Short, {7}, {}},
            {262, Short, {6}, {}},
            {273, Long, {at}, {}},
            {277, Short, {3}, {}},
            {278, Long, {quint32(sub.declared.height())}, {}},
            {279, Long, {quint32(sub.jpeg.size())}, {}},
            {284, Short, {1}, {}},
        });
    }

    w.align();
    const quint32 mainDirAt = quint32(w.data.size());
    w.patch32(4, mainDirAt);
    w.writeDirectory({
        {254, Long, {1}, {}},
        {256, Long, {quint32(preview.width())}, {}},
        {257, Long, {quint32(preview.height())}, {}},
        {258, Short, {8, 8, 8}, {}},
        {259, Short, {7}, {}},
        {262, Short, {6}, {}},
        {271, Ascii, {}, QByteArrayLiteral("Quorvel")},
        {272, Ascii, {}, QByteArrayLiteral("Test Camera")},
        {273, Long, {jpegAt}, {}},
        {274, Short, {quint32(orientation)}, {}},
        {277, Short, {3}, {}},
        {278, Long, {quint32(preview.height())}, {}},
        {279, Long, {quint32(jpeg.size())}, {}},
        {284, Short, {1}, {}},
        {330, Long, subDirs, {}},
        {50706, Byte, {1, 4, 0, 0}, {}},
        {50707, Byte, {1, 1, 0, 0}, {}},
        {50708, Ascii, {}, QByteArrayLiteral("Quorvel Test Camera")},
    });
    return w.data;
}

inline bool write(const QString& path, const QImage& preview, int orientation = 1, int quality = 85,
                  const QList<SubImage>& subImages = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(bytes(preview, orientation, quality, subImages)) > 0;
}

} // namespace DngMaker
