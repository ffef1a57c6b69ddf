#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// The bookkeeping of one Photos import: which type to ask each picked item for, how many files
// the import waits for, the files that have arrived, and when to hand them on. Every picking
// has its own generation, so deliveries of an older picking never join a newer list.
class PhotosImport
{
public:
    // The image types tried for every picked item, most wanted first.
    static const QStringList& preferredTypes();
    // The first preferred type that the item registers (whole identifier, letter case ignored),
    // or "" when it offers none of them.
    static QString preferredType(const QStringList& registeredTypes);

    struct Request
    {
        int resultIndex;
        QString type;
    };
    // A new picking: forgets the earlier one and returns the file requests to make, one per
    // item that offers a preferred type.
    QList<Request> begin(const QList<QStringList>& registeredTypesPerResult);

    quint64 generation() const { return m_generation; }
    bool isCurrent(quint64 generation) const { return generation == m_generation; }
    int expectedCount() const { return m_expected; }
    const QStringList& files() const { return m_files; }

    // A free name for a delivered file inside `folder`: its own name, or, when that is taken on
    // disk or by a move still under way, the name with "_2", "_3"... before the extension. The
    // name stays reserved until arrived() or failed() releases it.
    QString reserveDestination(const QString& folder, const QString& fileName,
                               const std::function<bool(const QString&)>& exists);
    // The file of this generation now lies at its destination.
    void arrived(quint64 generation, const QString& destination);
    // A requested file of this generation will not arrive (delivery error, no file, failed move).
    void failed(quint64 generation, const QString& reservedDestination = {});

    enum class Step { Wait, Stop, HandOver };
    // What the 250 ms timer does now.
    Step timerStep() const;
    // The list to hand on (a copy); the import is idle afterwards.
    QStringList handOver();

private:
    quint64 m_generation = 0;
    int m_expected = 0;
    bool m_handedOver = false;
    QStringList m_files;
    QSet<QString> m_reserved;
};
