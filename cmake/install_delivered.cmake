# Run at install time with VELMORA_DELIVERED_DIR set.
# Copies each delivered file only where no entry of that name exists yet.
# Names are compared without regard to case, folders included (as the
# program's own check does), so a user's tables, settings, photos and notes
# survive every reinstall and nothing appears twice in another case.
set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

# Glob patterns give [ * ? a meaning; the install folder may hold them.
function(velmora_glob_escape out path)
    string(REPLACE "[" "[[]" path "${path}")
    string(REPLACE "*" "[*]" path "${path}")
    string(REPLACE "?" "[?]" path "${path}")
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

# Sets out to the name of the entry of dir equal to name in any case (the
# exact name first), or to "" when there is none.
function(velmora_find_nocase out dir name)
    set(${out} "" PARENT_SCOPE)
    if(EXISTS "${dir}/${name}" OR IS_SYMLINK "${dir}/${name}")
        set(${out} "${name}" PARENT_SCOPE)
        return()
    endif()
    if(NOT IS_DIRECTORY "${dir}")
        return()
    endif()
    velmora_glob_escape(pattern "${dir}")
    file(GLOB entries LIST_DIRECTORIES true RELATIVE "${dir}" "${pattern}/*")
    string(TOLOWER "${name}" lname)
    foreach(e IN LISTS entries)
        string(TOLOWER "${e}" le)
        if(le STREQUAL lname)
            set(${out} "${e}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()

file(GLOB_RECURSE delivered RELATIVE "${VELMORA_DELIVERED_DIR}" "${VELMORA_DELIVERED_DIR}/*")
list(REMOVE_ITEM delivered stamp)
list(SORT delivered)
foreach(rel IN LISTS delivered)
    # Walk the folders, reusing one of another case when the user has it.
    string(REPLACE "/" ";" parts "${rel}")
    list(POP_BACK parts name)
    set(target_dir "${prefix}")
    foreach(part IN LISTS parts)
        velmora_find_nocase(found "${target_dir}" "${part}")
        if(found STREQUAL "")
            set(found "${part}")
            file(MAKE_DIRECTORY "${target_dir}/${found}")
        endif()
        set(target_dir "${target_dir}/${found}")
    endforeach()
    velmora_find_nocase(found "${target_dir}" "${name}")
    if(found STREQUAL "")
        message(STATUS "Delivered: ${target_dir}/${name}")
        file(COPY "${VELMORA_DELIVERED_DIR}/${rel}" DESTINATION "${target_dir}")
    else()
        message(STATUS "Kept (user file): ${target_dir}/${found}")
    endif()
endforeach()
