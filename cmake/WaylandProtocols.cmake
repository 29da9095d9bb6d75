# Wayland protocols reach C through wayland-scanner: for each XML file, a header of the
# interfaces (<name>-client-protocol.h, or <name>-server-protocol.h for a compositor's side) and
# their tables (<name>-protocol.c). This makes them into a library of their own, `target` of `type`
# (OBJECT or STATIC), linking `library` (libwayland-client's or libwayland-server's imported
# target) and handing on the headers' folder. The glue is generated code, so it stays out of our
# strict warnings like any third-party code. The calling folder enables C.
function(add_wayland_protocols target type side library)
    find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target})
    file(MAKE_DIRECTORY ${dir})
    set(sources)
    foreach(xml ${ARGN})
        get_filename_component(name ${xml} NAME_WE)
        add_custom_command(
            OUTPUT ${dir}/${name}-${side}-protocol.h ${dir}/${name}-protocol.c
            COMMAND ${WAYLAND_SCANNER} --strict ${side}-header ${xml} ${dir}/${name}-${side}-protocol.h
            COMMAND ${WAYLAND_SCANNER} --strict private-code ${xml} ${dir}/${name}-protocol.c
            DEPENDS ${xml}
            COMMENT "Generating the ${name} protocol's ${side} side"
            VERBATIM)
        list(APPEND sources ${dir}/${name}-${side}-protocol.h ${dir}/${name}-protocol.c)
    endforeach()
    add_library(${target} ${type} ${sources})
    target_include_directories(${target} PUBLIC ${dir})
    target_link_libraries(${target} PUBLIC ${library})
endfunction()

function(add_wayland_client_protocols target type client)
    add_wayland_protocols(${target} ${type} client ${client} ${ARGN})
endfunction()
