# What `cmake --install` gives besides the libraries and their headers: a package for find_package(vyrmediabrowser).
include(CMakePackageConfigHelpers)

set(package_dir "${CMAKE_INSTALL_LIBDIR}/cmake/vyrmediabrowser")
write_basic_package_version_file(vyrmediabrowserConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(EXPORT vyrmediabrowserTargets NAMESPACE vyrmediabrowser:: DESTINATION "${package_dir}")
install(FILES cmake/vyrmediabrowserConfig.cmake "${PROJECT_BINARY_DIR}/vyrmediabrowserConfigVersion.cmake"
        DESTINATION "${package_dir}")
