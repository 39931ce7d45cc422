# Runs after CPack has built the packages. CMake 3.25's DEB generator writes the
# borkan-dbgsym package's md5sums with the paths of its staging folder and leaves out the
# link to the main package's documentation that Debian's dbgsym packages carry, so dpkg
# cannot verify the files and lintian finds no copyright. This repacks it with both.
foreach(paket IN LISTS CPACK_PACKAGE_FILES)
  if(NOT paket MATCHES "-dbgsym_.*\\.ddeb$")
    continue()
  endif()
  set(baum ${CPACK_TOPLEVEL_DIRECTORY}/dbgsym-richten)
  file(REMOVE_RECURSE ${baum})
  execute_process(COMMAND dpkg-deb -R ${paket} ${baum} COMMAND_ERROR_IS_FATAL ANY)
  file(GLOB_RECURSE dateien LIST_DIRECTORIES false RELATIVE ${baum} ${baum}/usr/*)
  list(SORT dateien)
  set(summen "")
  foreach(datei IN LISTS dateien)
    file(MD5 ${baum}/${datei} summe)
    string(APPEND summen "${summe}  ${datei}\n")
  endforeach()
  file(WRITE ${baum}/DEBIAN/md5sums "${summen}")
  file(MAKE_DIRECTORY ${baum}/usr/share/doc)
  file(CREATE_LINK ${CPACK_PACKAGE_NAME} ${baum}/usr/share/doc/${CPACK_PACKAGE_NAME}-dbgsym SYMBOLIC)
  execute_process(COMMAND dpkg-deb --root-owner-group -b ${baum} ${paket}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${baum})
endforeach()
