# The Debian package (./run package): the programs in bin, the module in the
# library folder where zanto-host looks for it. Only what runs at the plant
# is installed: no headers, static libraries, tests or benchmarks.

# The service report tool joins the package once its target exists.
if(TARGET pcr1-report)
  install(TARGETS pcr1-report RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pcr1)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Equipe PCR1 <pcr1@frigovale.demo>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ponto de Controle da Rastreabilidade #1 and its stand-ins")
set(CPACK_PACKAGE_DESCRIPTION
    "The traceability control point #1 module with the stand-in host (zanto-host), \
the embedded enterprise database tool (zanto-db) and the stand-in traceability \
service (ecotrace-sim).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# dpkg-shlibdeps finds the libraries the programs and the module link to;
# Qt's platform plug-ins (xcb for a window, offscreen without a display) come
# with libqt6gui6, which it finds through QtGui. What it cannot see: the
# fonts the label preview draws with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# Debug information stays in the build folder, out of the plant's package.
set(CPACK_STRIP_FILES ON)

include(CPack)
