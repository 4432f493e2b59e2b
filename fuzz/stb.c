/* The image and font decoders built from their headers into the fuzz targets, so that the
   fuzzer sees inside them: the system's libstb is not instrumented. The executable's copy
   is the one every call reaches. */
#define STB_IMAGE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_truetype.h>
