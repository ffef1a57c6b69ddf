/*
 * Decodes a page's bytes, shows the text and hands clicks on http or https links to the system's
 * browser, resolved against the address showPage stored.
 */
#include "update/ReleaseNotesBrowser.h"

#include "update/UpdateServices.h"

#include <QStringDecoder>

ReleaseNotesBrowser::ReleaseNotesBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &ReleaseNotesBrowser::linkClicked);
}

QString ReleaseNotesBrowser::decode(const QByteArray& html)
{
    // decoderForHtml looks for a byte order mark or a charset declared in the page.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(html);
    if (!decoder.isValid())
        return QString::fromUtf8(html);
    return decoder.decode(html);
}

void ReleaseNotesBrowser::showPage(const QByteArray& html, const QUrl& address)
{
    m_address = address;
    setHtml(decode(html));
}

QVariant ReleaseNotesBrowser::loadResource(int, const QUrl&)
{
    // An invalid variant leaves the resource out, so the base class never gets to load it.
    return QVariant();
}

void ReleaseNotesBrowser::linkClicked(const QUrl& link)
{
    const QUrl target = m_address.resolved(link);
    if (target.scheme() == QLatin1String("https") || target.scheme() == QLatin1String("http"))
        updateServices().openInBrowser(target);
}
