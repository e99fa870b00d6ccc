# The one place that configures and builds the browser version and installs the browser test's
# driver. As the browser test's fixture it brings the page in WEB_BUILD_DIR up to date with the
# sources (configuring it with emscripten the first time) and tests/web/node_modules up to date
# with its lock file, so that the test never plays a stale page; `make web` runs it for the page
# alone (DRIVER=OFF). A missing tool fails it.
#   cmake -DSOURCE_DIR=... -DWEB_BUILD_DIR=... -DWERROR=ON|OFF [-DDRIVER=OFF] [-DJOBS=N]
#     -P build_page.cmake
foreach(var SOURCE_DIR WEB_BUILD_DIR WERROR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "build_page.cmake needs -D${var}=...")
  endif()
endforeach()
if(NOT DEFINED DRIVER)
  set(DRIVER ON)
endif()

if(NOT EXISTS "${WEB_BUILD_DIR}/CMakeCache.txt")
  find_program(EMCMAKE emcmake)
  if(NOT EMCMAKE)
    message(FATAL_ERROR "emcmake is missing: the browser version needs Debian's emscripten (make web installs it)")
  endif()
  execute_process(
    COMMAND "${EMCMAKE}" "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WEB_BUILD_DIR}" -G Ninja
      -DCMAKE_BUILD_TYPE=MinSizeRel -DTESSAL_WERROR=${WERROR}
    OUTPUT_QUIET
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "configuring the browser build in ${WEB_BUILD_DIR} failed")
  endif()
endif()
set(parallel)
if(DEFINED JOBS)
  set(parallel -j ${JOBS})
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WEB_BUILD_DIR}" ${parallel}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "building the page in ${WEB_BUILD_DIR} failed")
endif()
if(NOT DRIVER)
  return()
endif()

set(web_tests "${SOURCE_DIR}/tests/web")
set(installed "${web_tests}/node_modules/.package-lock.json")
if(NOT EXISTS "${installed}" OR "${web_tests}/package-lock.json" IS_NEWER_THAN "${installed}")
  find_program(NPM npm)
  if(NOT NPM)
    message(FATAL_ERROR "npm is missing: the browser test installs its driver with it (Debian package npm)")
  endif()
  execute_process(COMMAND "${NPM}" ci --no-audit --no-fund
    WORKING_DIRECTORY "${web_tests}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "npm ci in ${web_tests} failed")
  endif()
endif()
