#pragma once
// Resource and command ids of orvel2.

#include "platform/ids.h"

constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDD_ABOUTBOX = 100;

constexpr UINT ID_NEW_PAINT = 32783;
constexpr UINT ID_NEW_NET = 32785;
