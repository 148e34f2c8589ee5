#pragma once
// Resource and command ids of orvel2.

#include "platform/ids.h"

constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDD_COLORS = 132;

constexpr UINT ID_NEW_PAINT = 32783;
constexpr UINT ID_NEW_NET = 32785;

// Controls of the Colors dialog.
constexpr int IDC_LEFT_R = 1000;
constexpr int IDC_LEFT_G = 1001;
constexpr int IDC_LEFT_B = 1002;
constexpr int IDC_RIGHT_R = 1003;
constexpr int IDC_RIGHT_G = 1004;
constexpr int IDC_RIGHT_B = 1005;
