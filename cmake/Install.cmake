# What `cmake --install` puts where (GNUInstallDirs): the three programs, the
# window module the two editions load, their manual pages, the completions
# of bash, zsh and fish, the desktop entries with their icon, and the
# package's copyright and changelog. Nothing of the tests or the benchmarks
# is installed.

install(TARGETS finder finder-legacy finder-device RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS finder_window LIBRARY DESTINATION ${FINDER_MODULE_INSTALL_DIR})

# Manual pages and the changelog are installed compressed, reproducibly (no
# name or time in the gzip header), as Debian wants them.
find_program(GZIP_PROGRAM gzip REQUIRED)
function(finder_compressed source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/compressed
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${source} > ${output}
    DEPENDS ${source} VERBATIM)
endfunction()

set(finder_compressed_files "")
foreach(page IN ITEMS finder.1 finder-legacy.1 finder-device.1)
  set(compressed ${CMAKE_BINARY_DIR}/compressed/${page}.gz)
  finder_compressed(${PROJECT_SOURCE_DIR}/man/${page} ${compressed})
  list(APPEND finder_compressed_files ${compressed})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
set(changelog ${CMAKE_BINARY_DIR}/compressed/changelog.gz)
finder_compressed(${PROJECT_SOURCE_DIR}/packaging/changelog ${changelog})
add_custom_target(finder_compressed_docs ALL DEPENDS ${finder_compressed_files} ${changelog})
install(FILES ${changelog} packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vorel-find)

# Each shell loads a command's completion by the command's name; one script
# serves all three commands.
foreach(command IN ITEMS finder finder-legacy finder-device)
  install(FILES completions/finder.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
          RENAME ${command})
  install(FILES completions/finder.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d
          RENAME ${command}.fish)
endforeach()
install(FILES completions/_finder DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)

install(FILES desktop/vorel-find.desktop desktop/vorel-find-legacy.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES desktop/vorel-find.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
