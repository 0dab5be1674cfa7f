# arch_add_resources(TARGET NAME PREFIX prefix BASE dir FILES file... [OPTIONS rcc-option...])
# Compiles FILES into every executable that links TARGET, under :PREFIX/, with
# their paths taken relative to BASE; OPTIONS go to rcc. TARGET is a static or
# an object library. Qt 6's qt_add_resources does this; with Qt 5 the same is
# built from a generated .qrc file.
function(arch_add_resources target name)
    cmake_parse_arguments(arg "" "PREFIX;BASE" "FILES;OPTIONS" ${ARGN})
    if(ARCH_QT EQUAL 6)
        qt_add_resources(${target} ${name} PREFIX ${arg_PREFIX} BASE ${arg_BASE} FILES ${arg_FILES}
                         OPTIONS ${arg_OPTIONS})
        return()
    endif()
    get_filename_component(base ${arg_BASE} ABSOLUTE)
    set(qrc "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"${arg_PREFIX}\">\n")
    foreach(file IN LISTS arg_FILES)
        get_filename_component(path ${file} ABSOLUTE)
        file(RELATIVE_PATH alias ${base} ${path})
        string(APPEND qrc "  <file alias=\"${alias}\">${path}</file>\n")
    endforeach()
    string(APPEND qrc "</qresource>\n</RCC>\n")
    set(qrc_file ${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc)
    file(CONFIGURE OUTPUT ${qrc_file} CONTENT "${qrc}")
    qt5_add_resources(sources ${qrc_file} OPTIONS ${arg_OPTIONS})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "OBJECT_LIBRARY")
        # An object library is linked whole already.
        target_sources(${target} PRIVATE ${sources})
        return()
    endif()
    # Object files, not a library member: the linker keeps them although no
    # code refers to them, and their static initialiser registers the files.
    add_library(${target}_rcc_${name} OBJECT ${sources})
    target_link_libraries(${target}_rcc_${name} PRIVATE Qt5::Core)
    target_sources(${target} INTERFACE $<TARGET_OBJECTS:${target}_rcc_${name}>)
endfunction()
