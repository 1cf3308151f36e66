# Outside libraries, attached to the layer that calls them.

# XML of the host libraries' stand-in.
find_package(pugixml REQUIRED)
target_link_libraries(nuv_platform PRIVATE pugixml::pugixml)

# JSON data files of the dictionary stand-in.
find_package(nlohmann_json REQUIRED)
target_link_libraries(nuv_dico PRIVATE nlohmann_json::nlohmann_json)

# Fonts of the drawing stand-in: fontconfig finds faces, FreeType reads their metrics.
find_package(PkgConfig REQUIRED)
pkg_check_modules(NUV_FONTS REQUIRED IMPORTED_TARGET fontconfig freetype2)
# Drawing onto images and PDF pages.
pkg_check_modules(NUV_CAIRO REQUIRED IMPORTED_TARGET cairo cairo-ft cairo-pdf cairo-png libpng)
target_link_libraries(nuv_platform PRIVATE PkgConfig::NUV_FONTS)
target_link_libraries(nuv_platform PRIVATE PkgConfig::NUV_CAIRO)
