/*
 * Parses addresses with QUrl and decides on the parsed parts instead of the raw text. Ours holds
 * the origin rule, which IsOurs applies directly and MayRequest extends to data: and blob:
 * addresses.
 */
#include "fw/ui/browser/WebOrigin.h"

#include <QString>
#include <QUrl>

namespace fw::ui::browser {

namespace {

QUrl Parse(std::string_view url) {
  return QUrl(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())),
              QUrl::TolerantMode);
}

bool Ours(const QUrl& url) {
  return url.isValid() && url.scheme() == QLatin1String(kScheme.data(), kScheme.size()) &&
         url.host() == QLatin1String(kHost.data(), kHost.size()) && url.port() == -1 &&
         url.userInfo().isEmpty();
}

}  // namespace

bool WebOrigin::IsOurs(std::string_view url) { return Ours(Parse(url)); }

bool WebOrigin::MayRequest(std::string_view url) {
  const QUrl parsed = Parse(url);
  if (!parsed.isValid()) return false;
  const QString scheme = parsed.scheme();
  if (scheme == QLatin1String("data")) return true;
  // blob:embrix-web://localhost/<uuid>: the blob's origin is its path.
  if (scheme == QLatin1String("blob")) return Ours(QUrl(parsed.path(), QUrl::TolerantMode));
  return Ours(parsed);
}

std::string WebOrigin::ForLog(std::string_view url) {
  const QUrl parsed = Parse(url);
  if (!parsed.isValid()) return "(invalid address)";
  // A data: URL carries its content in the path, which the removals below would keep.
  if (parsed.scheme() == QLatin1String("data")) return "data:";
  return parsed
      .toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment |
                QUrl::FullyEncoded)
      .toStdString();
}

}  // namespace fw::ui::browser
