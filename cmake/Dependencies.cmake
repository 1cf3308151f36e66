# Outside libraries, attached to the layer that calls them.

# XML of the host libraries' stand-in.
find_package(pugixml REQUIRED)
target_link_libraries(nuv_platform PRIVATE pugixml::pugixml)
