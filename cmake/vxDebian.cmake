# Debian packages of an installed build: `cpack -G DEB` in the build folder
# writes three, which install into /usr:
#   libvxwizards<MAJOR.MINOR>  the shared libraries (Runtime)
#   libvxwizards-dev           headers, the CMake package, pkg-config files,
#                              formconv and formgen (Development)
#   vxide                      vxide, its library and the package builds (IDE)
# Their dependencies on Debian's libraries come from dpkg-shlibdeps (dpkg-dev),
# the ones between them from the components.
if(NOT VX_INSTALL)
  return()
endif()

set(soversion ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
# CPack's settings of a component name it in capitals.
string(TOUPPER ${VX_RUNTIME_COMPONENT} runtime)
string(TOUPPER ${VX_DEV_COMPONENT} dev)
string(TOUPPER ${VX_IDE_COMPONENT} ide)
set(CPACK_PACKAGE_NAME vxwizards)
set(CPACK_PACKAGE_VENDOR "vx wizards")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Wizard framework in C++20: multi-step modal dialogs and their design-time tools")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_CONTACT "vx wizards developers <vxwizards@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL ${VX_RUNTIME_COMPONENT} ${VX_DEV_COMPONENT} ${VX_IDE_COMPONENT})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
# dpkg-shlibdeps finds the project's own libraries, which the other packages
# need, in the build tree; the dependencies on them come from the components.
get_property(libraries GLOBAL PROPERTY VX_EXPORTED_LIBRARIES)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "")
foreach(library IN LISTS libraries vx_host)
  get_target_property(dir ${library} BINARY_DIR)
  list(APPEND CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${dir})
endforeach()

set(CPACK_COMPONENT_${runtime}_DESCRIPTION "vx wizards: the shared libraries
 The wizard run time and the class library under it: components, form
 descriptions, controls, forms and their displays (X11 and terminal).")
set(CPACK_DEBIAN_${runtime}_PACKAGE_NAME libvxwizards${soversion})
# A shlibs file and the ldconfig trigger, for packages built against these.
set(CPACK_DEBIAN_${runtime}_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_${runtime}_PACKAGE_RECOMMENDS "fonts-dejavu-core, fonts-wine")

set(CPACK_COMPONENT_${dev}_DESCRIPTION "vx wizards: development files
 Headers, the CMake package (find_package(vx)), pkg-config files (vx-runtime)
 and the tools that embed forms and write their classes: formconv, formgen.")
set(CPACK_COMPONENT_${dev}_DEPENDS ${VX_RUNTIME_COMPONENT})
set(CPACK_DEBIAN_${dev}_PACKAGE_NAME libvxwizards-dev)
set(CPACK_DEBIAN_${dev}_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_${dev}_PACKAGE_SUGGESTS "cmake (>= 3.25), pkg-config")

set(CPACK_COMPONENT_${ide}_DESCRIPTION "vx wizards: vxide and the design-time package
 vxide loads the wizard package as an IDE does: it lists its palette and
 experts, runs the new-wizard expert, the component editors and the page
 navigator, designs wizard forms in a window and checks their page flow.")
set(CPACK_COMPONENT_${ide}_DEPENDS ${VX_RUNTIME_COMPONENT})
set(CPACK_DEBIAN_${ide}_PACKAGE_NAME vxide)
set(CPACK_DEBIAN_${ide}_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_${ide}_PACKAGE_SUGGESTS graphviz)

include(CPack)
