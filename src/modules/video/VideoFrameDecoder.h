#pragma once

#include <QImage>
#include <QString>

// One frame from a little into a video (a tenth of its length, past black lead-ins and titles)
// through ffmpegthumbnailer, turned by the rotation the file records and no larger than maxSide.
// Null for a file with no decodable video stream.
namespace VideoFrameDecoder {

QImage decode(const QString& path, int maxSide);

} // namespace VideoFrameDecoder
