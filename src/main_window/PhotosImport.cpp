/*
 * Keeps count of one round of photo loads and decides when its files can be passed on. A round
 * starts with begin; destinations come from reserveDestination, each load ends in arrived or
 * failed, and timerStep says whether to wait, stop or call handOver. The generation number ties a
 * result to its round, so late ones from an earlier round are not counted.
 */
#include "main_window/PhotosImport.h"

#include <QDir>

const QStringList& PhotosImport::preferredTypes()
{
    static const QStringList list{
        QStringLiteral("public.heic"),          QStringLiteral("public.png"),
        QStringLiteral("public.jpeg"),          QStringLiteral("public.tiff"),
        QStringLiteral("org.webmproject.webp"), QStringLiteral("com.microsoft.bmp"),
        QStringLiteral("com.compuserve.gif"),   QStringLiteral("public.jpeg-2000"),
        QStringLiteral("com.adobe.raw-image"),  QStringLiteral("com.canon.cr2-raw-image"),
    };
    return list;
}

QString PhotosImport::preferredType(const QStringList& registeredTypes)
{
    // The outer loop runs over our own order, so a photo offering JPEG before HEIC still gives
    // HEIC.
    for (const QString& wanted : preferredTypes()) {
        for (const QString& offered : registeredTypes) {
            if (offered.compare(wanted, Qt::CaseInsensitive) == 0)
                return offered;
        }
    }
    return {};
}

QList<PhotosImport::Request> PhotosImport::begin(const QList<QStringList>& registeredTypesPerResult)
{
    // Reservations are not cleared with the rest, as loads of the previous round may still hold
    // theirs.
    ++m_generation;
    m_files.clear();
    m_expected = 0;
    m_handedOver = false;
    QList<Request> requests;
    for (int i = 0; i < registeredTypesPerResult.size(); ++i) {
        const QString type = preferredType(registeredTypesPerResult.at(i));
        if (type.isEmpty())
            continue;
        // The index is that of the original result: if the second of three has no wanted type, the
        // requests carry 0 and 2.
        requests.append({i, type});
        ++m_expected;
    }
    return requests;
}

QString PhotosImport::reserveDestination(const QString& folder, const QString& fileName,
                                         const std::function<bool(const QString&)>& exists)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot in first place does not start an extension. With "a.jpg" taken, the next names tried
    // are "a_2.jpg" and "a_3.jpg".
    const QString base = dot > 0 ? fileName.left(dot) : fileName;
    const QString extension = dot > 0 ? fileName.mid(dot) : QString();
    const QDir dir(folder);
    QString candidate = dir.filePath(fileName);
    for (int n = 2; m_reserved.contains(candidate) || exists(candidate); ++n)
        candidate = dir.filePath(base + QLatin1Char('_') + QString::number(n) + extension);
    // Reserved at once, so a second load of the same name gets another path even before the first
    // file exists.
    m_reserved.insert(candidate);
    return candidate;
}

void PhotosImport::arrived(quint64 generation, const QString& destination)
{
    // Released before the generation test, so a late result also gives its name back.
    m_reserved.remove(destination);
    if (generation == m_generation && !m_handedOver)
        m_files.append(destination);
}

void PhotosImport::failed(quint64 generation, const QString& reservedDestination)
{
    if (!reservedDestination.isEmpty())
        m_reserved.remove(reservedDestination);
    // With 3 expected and 2 arrived, one failure makes the round complete; if all fail, the count
    // reaches 0 and timerStep stops.
    if (generation == m_generation && !m_handedOver && m_expected > 0)
        --m_expected;
}

PhotosImport::Step PhotosImport::timerStep() const
{
    if (m_handedOver || m_expected <= 0)
        return Step::Stop;
    return m_files.size() >= m_expected ? Step::HandOver : Step::Wait;
}

QStringList PhotosImport::handOver()
{
    // Closes the round: timerStep now answers Stop and later arrivals are left out of the list.
    m_handedOver = true;
    return m_files;
}
