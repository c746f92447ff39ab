// The one home of the TrueType rasteriser's code; Font.cpp uses its declarations.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
