# Run by `cmake --install` and cpack (install(CODE) in the desktop folder):
# writes the manual pages with the folders of the prefix they are installed
# under, which only the install knows (cpack installs under /usr whatever
# the build was configured with), and installs them compressed.
# In: QUORVEL_MANUALS (the pages' .in files), QUORVEL_MANUAL_WORK (a scratch
# folder), QUORVEL_MAN6_DIR, QUORVEL_GAMES_DIR, QUORVEL_ORIGINALS_DIR,
# QUORVEL_DOC_DIR (each under the prefix unless absolute), QUORVEL_GZIP,
# and the @-names the pages use.
foreach(folder GAMES ORIGINALS DOC MAN6)
  if(IS_ABSOLUTE "${QUORVEL_${folder}_DIR}")
    set(QUORVEL_${folder}_PATH "${QUORVEL_${folder}_DIR}")
  else()
    set(QUORVEL_${folder}_PATH "${CMAKE_INSTALL_PREFIX}/${QUORVEL_${folder}_DIR}")
  endif()
endforeach()
# A folder for each destination: the tests install the same build to two
# places at once (cmake --install and cpack).
string(MD5 work "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(QUORVEL_MANUAL_WORK "${QUORVEL_MANUAL_WORK}/${work}")
foreach(source IN LISTS QUORVEL_MANUALS)
  get_filename_component(name ${source} NAME_WLE)
  configure_file(${source} ${QUORVEL_MANUAL_WORK}/${name} @ONLY)
  execute_process(COMMAND ${QUORVEL_GZIP} -9n -c ${QUORVEL_MANUAL_WORK}/${name}
                  OUTPUT_FILE ${QUORVEL_MANUAL_WORK}/${name}.gz COMMAND_ERROR_IS_FATAL ANY)
  file(INSTALL ${QUORVEL_MANUAL_WORK}/${name}.gz DESTINATION "${QUORVEL_MAN6_PATH}"
       PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
file(REMOVE_RECURSE "${QUORVEL_MANUAL_WORK}")
