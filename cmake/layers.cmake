# One static library per layer. The links mirror the real dependencies, so a
# lower layer cannot reach a higher one, and only UI libraries may link
# Qt Widgets (checked by velmora_check_layers at the end of configure and by
# the link of every logic library on its own, see velmora_link_check).

set_property(GLOBAL PROPERTY VELMORA_LIBRARIES "")

# Precompiled Qt headers, one per kind of target (logic, ui, tests), each
# compiled once and reused: most of a compile is reading Qt's headers.
option(VELMORA_PCH "Precompile the Qt headers" ON)
function(velmora_pch_owner kind)
    add_library(velmora_pch_${kind} STATIC ${CMAKE_SOURCE_DIR}/cmake/pch/owner.cpp)
    target_link_libraries(velmora_pch_${kind} PUBLIC velmora_options ${ARGN})
    target_precompile_headers(velmora_pch_${kind} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/${kind}.h)
endfunction()
# Uses the precompiled headers of `kind` (logic or ui) in `target`; a no-op
# without VELMORA_PCH. The test programs reuse velmora_test_support's, which
# has their exact Qt defines (QTest's headers test QT_*_LIB).
function(velmora_use_pch target kind)
    if(VELMORA_PCH)
        if(NOT TARGET velmora_pch_${kind})
            if(kind STREQUAL "logic")
                velmora_pch_owner(logic Qt6::Core Qt6::Gui)
            else()
                velmora_pch_owner(ui Qt6::Widgets)
            endif()
        endif()
        target_precompile_headers(${target} REUSE_FROM velmora_pch_${kind})
    endif()
endfunction()
set_property(GLOBAL PROPERTY VELMORA_LOGIC_LIBRARIES "")

# velmora_library(<name> DIR <folder under src/> [UI] [PUBLIC libs...] [PRIVATE libs...])
# Builds velmora_<name> from the folder's own .cpp and .h files (not its
# subfolders). A folder without .cpp files gives a header-only INTERFACE
# library, so an empty folder can already be depended upon. Without UI the
# library is logic: it must never have Qt Widgets in its link closure.
function(velmora_library name)
    cmake_parse_arguments(arg "UI" "DIR" "PUBLIC;PRIVATE" ${ARGN})
    set(target velmora_${name})
    set(dir ${CMAKE_SOURCE_DIR}/src/${arg_DIR})
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
    if(sources)
        add_library(${target} STATIC ${sources} ${headers})
        target_link_libraries(${target} PUBLIC velmora_options ${arg_PUBLIC})
        if(arg_PRIVATE)
            target_link_libraries(${target} PRIVATE ${arg_PRIVATE})
        endif()
        if(arg_UI)
            velmora_use_pch(${target} ui)
        else()
            velmora_use_pch(${target} logic)
        endif()
    else()
        add_library(${target} INTERFACE ${headers})
        target_link_libraries(${target} INTERFACE velmora_options ${arg_PUBLIC} ${arg_PRIVATE})
    endif()
    set_property(GLOBAL APPEND PROPERTY VELMORA_LIBRARIES ${target})
    if(NOT arg_UI)
        set_property(GLOBAL APPEND PROPERTY VELMORA_LOGIC_LIBRARIES ${target})
    endif()
endfunction()

# velmora_feature(<name> [DEPENDS libs...] [UI_DEPENDS libs...])
# A feature folder src/<name>/ with logic/ (velmora_<name>_logic: Qt Core and
# Gui and the DEPENDS libraries, no widgets) and ui/ (velmora_<name>_ui: its
# logic, Qt Widgets and the UI_DEPENDS libraries).
function(velmora_feature name)
    cmake_parse_arguments(arg "" "" "DEPENDS;UI_DEPENDS" ${ARGN})
    velmora_library(${name}_logic DIR ${name}/logic PUBLIC velmora_common ${arg_DEPENDS})
    velmora_library(${name}_ui UI DIR ${name}/ui
        PUBLIC velmora_${name}_logic Qt6::Widgets ${arg_UI_DEPENDS})
endfunction()

# Follows LINK_LIBRARIES and INTERFACE_LINK_LIBRARIES (imported Qt targets
# included: Qt6::PrintSupport brings Qt6::Widgets) and appends every target
# reached to the variable named by out_var.
function(velmora_link_closure target out_var)
    set(seen ${${out_var}})
    set(pending ${target})
    while(pending)
        list(POP_FRONT pending current)
        if(NOT TARGET ${current} OR current IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${current})
        get_target_property(type ${current} TYPE)
        set(links "")
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${current} LINK_LIBRARIES)
            if(direct)
                list(APPEND links ${direct})
            endif()
        endif()
        get_target_property(iface ${current} INTERFACE_LINK_LIBRARIES)
        if(iface)
            list(APPEND links ${iface})
        endif()
        foreach(link ${links})
            # $<LINK_ONLY:Qt6::Gui> and the like name a target all the same.
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
            string(REGEX REPLACE "^::@\\([^)]*\\);?" "" link "${link}")
            if(link AND NOT link MATCHES "^\\$<" AND TARGET ${link})
                list(APPEND pending ${link})
            endif()
        endforeach()
    endwhile()
    set(${out_var} ${seen} PARENT_SCOPE)
endfunction()

# Fails the configure when a logic library reaches Qt Widgets, naming it.
function(velmora_check_layers)
    get_property(logic GLOBAL PROPERTY VELMORA_LOGIC_LIBRARIES)
    foreach(target ${logic})
        set(closure "")
        velmora_link_closure(${target} closure)
        foreach(forbidden Qt6::Widgets Qt::Widgets)
            if(forbidden IN_LIST closure)
                message(FATAL_ERROR "${target} is a logic library but links ${forbidden} "
                                    "(through: ${closure}). Move the widget code to a ui/ folder.")
            endif()
        endforeach()
    endforeach()
endfunction()

# Fails the configure when `target` reaches `forbidden` through its links;
# `where` says what links it instead. Keeps the executable from loading a
# library that only a module loaded on demand may bring.
function(velmora_check_not_linked target forbidden where)
    set(closure "")
    velmora_link_closure(${target} closure)
    if(forbidden IN_LIST closure)
        message(FATAL_ERROR "${target} links ${forbidden} (through: ${closure}); "
                            "only ${where} may.")
    endif()
endfunction()

# For every logic library, a program that links the whole archive with the
# library's own links only: a logic file that calls into Qt Widgets (even
# through <QtWidgets/...>) leaves an undefined symbol and the build fails.
function(velmora_link_checks)
    get_property(logic GLOBAL PROPERTY VELMORA_LOGIC_LIBRARIES)
    foreach(target ${logic})
        get_target_property(type ${target} TYPE)
        if(NOT type STREQUAL "STATIC_LIBRARY")
            continue()
        endif()
        add_executable(${target}_link_check ${CMAKE_SOURCE_DIR}/cmake/link_check_main.cpp)
        target_link_libraries(${target}_link_check PRIVATE
            "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
        set_target_properties(${target}_link_check PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF
            RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/link_checks)
    endforeach()
endfunction()
