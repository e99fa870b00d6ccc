# What Tessal installs besides the program, for desktops and software centres (AppStream
# metainfo, copyright, changelog), and CPack's DEB generator, which packs the install rules into
# tessal_VERSION_ARCH.deb (scripts/build-deb.sh builds it in Debian's layout).
include(GNUInstallDirs)

# The project's home, whose reverse is the application's id (TESSAL_APP_ID), and the README's
# picture of the board there, which software centres show.
set(TESSAL_HOMEPAGE "https://github.com/tessal/tessal")
set(TESSAL_SCREENSHOT_URL "https://raw.githubusercontent.com/tessal/tessal/main/docs/board-class3.png")
set(TESSAL_SUMMARY "find five hidden chess pieces from the attack counts on the board")


# The newest entry of the changelog names the release: its version must be the project's, and
# its date and signature give the metainfo's release date and the package's maintainer.
file(STRINGS "${PROJECT_SOURCE_DIR}/data/changelog" changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^tessal \\(([^)]+)\\) ")
  message(FATAL_ERROR "data/changelog does not start with an entry \"tessal (VERSION) ...\"")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "data/changelog's newest entry is ${CMAKE_MATCH_1}, the project is "
    "${PROJECT_VERSION}: add an entry for ${PROJECT_VERSION} at the top")
endif()
file(STRINGS "${PROJECT_SOURCE_DIR}/data/changelog" changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(NOT changelog_trailer MATCHES
    "^ -- (.+ <[^>]+>)  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "data/changelog: no signature line \" -- NAME <ADDRESS>  DATE\" in its "
    "newest entry")
endif()
set(TESSAL_MAINTAINER "${CMAKE_MATCH_1}")
list(FIND months "${CMAKE_MATCH_3}" month)
math(EXPR month "${month} + 1")
string(LENGTH "${CMAKE_MATCH_2}" day_digits)
set(day "${CMAKE_MATCH_2}")
if(day_digits EQUAL 1)
  set(day "0${day}")
endif()
if(month LESS 10)
  set(month "0${month}")
endif()
set(TESSAL_RELEASE_DATE "${CMAKE_MATCH_4}-${month}-${day}")

# The long description, one text for the package and the metainfo: paragraphs apart by blank lines.
file(READ "${PROJECT_SOURCE_DIR}/data/description.txt" description)
string(STRIP "${description}" description)
string(REPLACE "&" "&amp;" description_xml "${description}")
string(REPLACE "<" "&lt;" description_xml "${description_xml}")
string(REPLACE ">" "&gt;" description_xml "${description_xml}")
string(REPLACE "\n\n" "</p>\n    <p>" description_xml "${description_xml}")
string(REPLACE "\n" " " description_xml "${description_xml}")
string(REPLACE "</p> " "</p>\n" description_xml "${description_xml}")
set(TESSAL_DESCRIPTION_XML "    <p>${description_xml}</p>")
configure_file("${PROJECT_SOURCE_DIR}/data/${TESSAL_APP_ID}.metainfo.xml.in"
  "${PROJECT_BINARY_DIR}/metainfo/${TESSAL_APP_ID}.metainfo.xml" @ONLY)

# Debian compresses changelogs and man pages with gzip -9, without the file's name or time.
set(doc_dir "${PROJECT_BINARY_DIR}/doc")
add_custom_command(OUTPUT "${doc_dir}/changelog.gz"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${doc_dir}"
  COMMAND ${TESSAL_GZIP} -9nc "${PROJECT_SOURCE_DIR}/data/changelog" > "${doc_dir}/changelog.gz"
  DEPENDS "${PROJECT_SOURCE_DIR}/data/changelog"
  COMMENT "Compressing the changelog")
add_custom_target(tessal_docs ALL DEPENDS "${doc_dir}/changelog.gz")

install(FILES "${PROJECT_BINARY_DIR}/metainfo/${TESSAL_APP_ID}.metainfo.xml"
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${PROJECT_SOURCE_DIR}/data/copyright" "${doc_dir}/changelog.gz"
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessal)
set(CPACK_PACKAGE_VENDOR "The Tessal developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${TESSAL_SUMMARY}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${description}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGE_CONTACT "${TESSAL_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # tessal_VERSION_ARCH.deb
# Only a Debian machine builds the package; elsewhere the program still configures and builds.
find_program(TESSAL_DPKG dpkg)
if(TESSAL_DPKG)
  execute_process(COMMAND ${TESSAL_DPKG} --print-architecture OUTPUT_VARIABLE TESSAL_DEB_ARCH
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${TESSAL_DEB_ARCH}")
endif()
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TESSAL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TESSAL_HOMEPAGE}")
# Depends: what dpkg-shlibdeps finds the stripped binary needs, and the font that tessal print
# sets its sheets in, read from the path the build found (or through fontconfig).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
