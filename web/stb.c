/* The stb implementations the desktop build takes from the system's libstb. Dear ImGui
   keeps its own static copies of stb_truetype and stb_rect_pack, so these do not clash. */
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>
