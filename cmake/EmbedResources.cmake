# embed_resources(<target> <function> <file>...) compiles the files into the target and defines
# `vyrcore::utility::ModuleHandle <function>()`, given with its namespace, through which they are found.
function(embed_resources target function)
    list(TRANSFORM ARGN PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/" REGEX "^[^/]" OUTPUT_VARIABLE files)
    set(output "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp")
    add_custom_command(
        OUTPUT "${output}"
        COMMAND "${CMAKE_COMMAND}" "-DOUTPUT=${output}" "-DFUNCTION=${function}" "-DFILES=${files}"
                -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
        DEPENDS ${files} "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
        COMMENT "Embedding the resources of ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE "${output}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
    set(table "")
    foreach(file IN LISTS FILES)
        cmake_path(GET file FILENAME name)
        file(READ "${file}" bytes HEX)
        string(REGEX REPLACE "(..)" "\\\\x\\1" bytes "${bytes}")
        string(APPEND table "        {\"${name}\", \"${bytes}\"sv},\n")
    endforeach()
    string(REGEX MATCH "^(.*)::([^:]+)$" match "${FUNCTION}")
    file(WRITE "${OUTPUT}" "#include <vyrcore/Resources.h>

namespace ${CMAKE_MATCH_1} {
vyrcore::utility::ModuleHandle ${CMAKE_MATCH_2}()
{
    using namespace std::string_view_literals;
    static constexpr vyrcore::utility::Resource kResources[] = {
${table}    };
    return kResources;
}
}
")
endif()
