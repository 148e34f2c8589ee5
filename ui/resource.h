#pragma once
// Resource and command ids of orvel2.

#include "platform/ids.h"

constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDR_PAINT = 129;
constexpr UINT IDR_NET = 131;
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDD_COLORS = 132;
constexpr UINT IDD_PAINT_BARRIER = 133;
constexpr UINT IDD_NET_BARRIER = 134;

constexpr UINT ID_NEW_PAINT = 32783;
constexpr UINT ID_NEW_NET = 32785;

// Controls of the Colors dialog.
constexpr int IDC_LEFT_R = 1000;
constexpr int IDC_LEFT_G = 1001;
constexpr int IDC_LEFT_B = 1002;
constexpr int IDC_RIGHT_R = 1003;
constexpr int IDC_RIGHT_G = 1004;
constexpr int IDC_RIGHT_B = 1005;

// Controls of the Barrier dialogs.
constexpr int IDC_HEIGHT = 1007;
constexpr int IDC_AREA = 1008;
constexpr int IDC_TEST = 1009;
constexpr int IDC_ADD = 1010;
constexpr int IDC_CLEAR = 1011;

// Options of a Malowanie window.
constexpr UINT ID_PAINT_FAST = 32780;
constexpr UINT ID_PAINT_SLOW = 32781;
constexpr UINT ID_PAINT_BARRIER = 32782;
constexpr UINT ID_PAINT_GO = 32791;
constexpr UINT ID_PAINT_STOP = 32792;
constexpr UINT ID_PAINT_SHOW = 32793;

// Options of a Siatka3d window.
constexpr UINT ID_NET_FAST = 32787;
constexpr UINT ID_NET_SLOW = 32788;
constexpr UINT ID_NET_COLORS = 32789;
constexpr UINT ID_NET_BARRIER = 32790;
constexpr UINT ID_NET_GO = 32794;
constexpr UINT ID_NET_STOP = 32795;
constexpr UINT ID_NET_SHOW = 32796;
