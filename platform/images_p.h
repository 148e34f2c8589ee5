#pragma once
// Platform-internal: bitmap and icon resources as Qt images.

#include <QIcon>
#include <QImage>

#include "platform/wintypes.h"

// The first image of bitmap resource nID; a null image when there is none.
QImage AfxLoadBitmapImage(UINT nID);
// Every size of icon resource nID; an empty icon when there is none.
QIcon AfxLoadIcon(UINT nID);
