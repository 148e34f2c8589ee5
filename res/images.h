#pragma once
// The program's images as XPM data.

extern const char* const toolbar128[];
extern const char* const icon128_32[];
extern const char* const icon128_16[];
