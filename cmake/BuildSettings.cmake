include(GNUInstallDirs)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/lib")

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Woverloaded-virtual -Wno-missing-field-initializers
                    -fno-semantic-interposition)
if(MEDIABROWSER_WERROR)
    add_compile_options(-Werror)
endif()

if(MEDIABROWSER_SANITIZERS)
    add_compile_options(-fsanitize=${MEDIABROWSER_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${MEDIABROWSER_SANITIZERS})
endif()

# Gives a shared library the public headers in `headers`, and makes both a part of the installed package.
function(publish_library name headers)
    target_include_directories(${name} PUBLIC "$<BUILD_INTERFACE:${headers}>"
                                              "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")
    target_compile_features(${name} PUBLIC cxx_std_20)
    set_target_properties(${name} PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${name} EXPORT vyrmediabrowserTargets)
    install(DIRECTORY "${headers}/" TYPE INCLUDE)
endfunction()

# One floor of the platform layer: public headers in include/, everything else in src/.
# Each floor is a shared library, so that its process-wide state exists once, whichever module asks for it.
function(add_platform_library name)
    add_library(${name} SHARED ${ARGN})
    publish_library(${name} "${CMAKE_CURRENT_SOURCE_DIR}/include")
    target_include_directories(${name} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/src")
endfunction()
