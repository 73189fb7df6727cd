# Gives the target vyrmediabrowser::vyrmediabrowser, which brings the platform layer with it.
include(CMakeFindDependencyMacro)
find_dependency(Threads)
find_dependency(Boost 1.81)

include("${CMAKE_CURRENT_LIST_DIR}/vyrmediabrowserTargets.cmake")
