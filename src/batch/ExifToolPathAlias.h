#pragma once

#include <QString>

// A name without format codes under which ExifTool reaches a path that has them (see
// DestinationPlan::hasFormatCode): a symbolic link in the private temporary folder, removed
// when the alias goes. A path without format codes is its own name.
class ExifToolPathAlias
{
public:
    explicit ExifToolPathAlias(const QString& path);
    ~ExifToolPathAlias();
    ExifToolPathAlias(const ExifToolPathAlias&) = delete;
    ExifToolPathAlias& operator=(const ExifToolPathAlias&) = delete;

    bool ok() const { return !m_name.isEmpty(); }
    QString name() const { return m_name; } // empty when no link could be made

private:
    QString m_name;
    QString m_link;
};
