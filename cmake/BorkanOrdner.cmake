# A target sees a folder of this repository only through the library or test that owns
# it, not the whole repository root. The folder is offered under its own name, so that
# includes keep naming their layer ("core/Alphabete.h"), from a folder in the build tree
# that holds nothing but a link to it.
#   borkan_ordner(<target> PUBLIC|PRIVATE <name>)   e.g. borkan_ordner(borkan_core PUBLIC core)
function(borkan_ordner target sichtbarkeit name)
  set(wurzel ${CMAKE_CURRENT_BINARY_DIR}/eingebunden)
  set(link ${wurzel}/${name})
  get_filename_component(eltern ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${eltern})
  if(NOT IS_SYMLINK ${link})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${link} SYMBOLIC)
  endif()
  target_include_directories(${target} ${sichtbarkeit} ${wurzel})
endfunction()
