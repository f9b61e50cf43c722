# A man page in English, as written but for its NAME line, and in Bokmål and Nynorsk from
# the catalogue (tools/texts.py --man), made at build time and installed in man1, nb/man1
# and nn/man1.
function(lirn_man_page page)
  set(dir ${CMAKE_BINARY_DIR}/man)
  set(source ${PROJECT_SOURCE_DIR}/data/man/${page})
  add_custom_command(
    OUTPUT ${dir}/${page} ${dir}/nb/${page} ${dir}/nn/${page}
    COMMAND ${LIRN_PYTHON} ${PROJECT_SOURCE_DIR}/tools/texts.py --po-dir ${PROJECT_SOURCE_DIR}/po --man ${source} ${dir}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/texts.py ${LIRN_CATALOGUE} ${source}
    COMMENT "Man page ${page} from po/"
    VERBATIM)
  string(MAKE_C_IDENTIFIER ${page} target)
  add_custom_target(man_${target} ALL DEPENDS ${dir}/${page} ${dir}/nb/${page} ${dir}/nn/${page})
  install(FILES ${dir}/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  foreach(lang nb nn)
    install(FILES ${dir}/${lang}/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/${lang}/man1)
  endforeach()
endfunction()
