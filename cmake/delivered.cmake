# The delivered program folder (data/ and photos/) is generated from the
# schemas by velmora-mkdata, so the tables always match the code.
set(VELMORA_DELIVERED_DIR ${CMAKE_BINARY_DIR}/delivered)
set(VELMORA_SAINTS_TSV ${CMAKE_SOURCE_DIR}/resources/data/saints.tsv)
add_custom_command(
    OUTPUT ${VELMORA_DELIVERED_DIR}/stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${VELMORA_DELIVERED_DIR}
    COMMAND velmora-mkdata ${VELMORA_SAINTS_TSV} ${VELMORA_DELIVERED_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${VELMORA_DELIVERED_DIR}/stamp
    DEPENDS velmora-mkdata ${VELMORA_SAINTS_TSV}
    COMMENT "Generating the delivered data folder"
    VERBATIM)
add_custom_target(velmora_delivered ALL DEPENDS ${VELMORA_DELIVERED_DIR}/stamp)

install(TARGETS velmora velmora-tables velmora_sound velmora_ical velmora_print
        velmora_svg RUNTIME DESTINATION . LIBRARY DESTINATION .)
# Never overwrite what a user already has: copy each delivered file only
# where no file of that name (in any case) exists yet.
install(CODE "
    set(VELMORA_DELIVERED_DIR \"${VELMORA_DELIVERED_DIR}\")
    include(\"${CMAKE_SOURCE_DIR}/cmake/install_delivered.cmake\")
")
