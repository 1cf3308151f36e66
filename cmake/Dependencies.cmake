# Outside libraries, attached to the layer that calls them.

# XML of the host libraries' stand-in.
find_package(pugixml REQUIRED)
target_link_libraries(nuv_platform PRIVATE pugixml::pugixml)

# The host's data dictionary stand-in keeps the foundation's strings and blob holders in
# its records, as the host's own library does; the two static libraries resolve each other.
target_link_libraries(nuv_platform PUBLIC nuv_foundation)

# JSON data files of the dictionary stand-in.
find_package(nlohmann_json REQUIRED)
target_link_libraries(nuv_platform PRIVATE nlohmann_json::nlohmann_json)
