#include <QCoreApplication>
#include <QPixmap>
#include <map>

#include "platform/images_p.h"
#include "platform/resources.h"

QImage AfxLoadBitmapImage(UINT nID) {
    const ImageResource* res = AfxFindBitmap(nID);
    return res && !res->images.empty() ? QImage(res->images.front()) : QImage();
}

namespace {

// Icons are loaded once: every new QIcon would add its own pixmaps to Qt's
// pixmap cache. They go before the application does.
std::map<UINT, QIcon>& LoadedIcons() {
    static std::map<UINT, QIcon> icons;
    static const bool cleared = [] {
        qAddPostRoutine([] { LoadedIcons().clear(); });
        return true;
    }();
    (void)cleared;
    return icons;
}

}  // namespace

QIcon AfxLoadIcon(UINT nID) {
    const ImageResource* res = AfxFindIcon(nID);
    if (!res) return QIcon();
    auto found = LoadedIcons().find(nID);
    if (found != LoadedIcons().end()) return found->second;
    QIcon icon;
    for (const char* const* xpm : res->images) icon.addPixmap(QPixmap::fromImage(QImage(xpm)));
    LoadedIcons().emplace(nID, icon);
    return icon;
}
