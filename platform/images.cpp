#include <QPixmap>

#include "platform/images_p.h"
#include "platform/resources.h"

QImage AfxLoadBitmapImage(UINT nID) {
    const ImageResource* res = AfxFindBitmap(nID);
    return res && !res->images.empty() ? QImage(res->images.front()) : QImage();
}

QIcon AfxLoadIcon(UINT nID) {
    QIcon icon;
    if (const ImageResource* res = AfxFindIcon(nID)) {
        for (const char* const* xpm : res->images) icon.addPixmap(QPixmap::fromImage(QImage(xpm)));
    }
    return icon;
}
