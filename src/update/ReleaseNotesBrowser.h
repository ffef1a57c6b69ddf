#pragma once

#include <QTextBrowser>
#include <QUrl>

// Shows a release-notes page from its HTML. Nothing in the page runs, nothing it refers to is
// fetched (no pictures or style sheets, local or remote), and a clicked http or https link opens
// in the system's browser; the view itself never navigates.
class ReleaseNotesBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit ReleaseNotesBrowser(QWidget* parent = nullptr);

    // The page's address, against which its relative links are resolved.
    void showPage(const QByteArray& html, const QUrl& address);
    static QString decode(const QByteArray& html);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    void linkClicked(const QUrl& link);
    QUrl m_address;
};
