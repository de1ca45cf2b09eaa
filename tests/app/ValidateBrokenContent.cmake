# A copy of the shipped resources with the broken layouts of tests/data/layouts added:
# --validate-content must exit 1 and name each problem by file and JSON path.
# cmake -DAPP=<kivapp> -DASSETS=<assets> -DBROKEN=<folder of broken layouts> -DWORK=<folder> -P ValidateBrokenContent.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/assets)
file(COPY ${ASSETS}/Resources DESTINATION ${WORK}/assets)
file(GLOB broken ${BROKEN}/*.json)
file(COPY ${broken} DESTINATION ${WORK}/assets/Resources/Layouts)
# And a product configuration with one entry of the wrong type.
file(READ ${WORK}/assets/Resources/ProductConfig.json config)
string(REPLACE "\"showVersionText\": true" "\"showVersionText\": \"yes\"" config "${config}")
file(WRITE ${WORK}/assets/Resources/ProductConfig.json "${config}")
execute_process(COMMAND ${APP} --validate-content --assets ${WORK}/assets
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "expected exit code 1, got ${rc}:\n${out}${err}")
endif()
# The shipped layouts and the two broken ones; only the broken ones have problems.
if(NOT out MATCHES "layouts: [0-9]+, errors: 6\n")
  message(FATAL_ERROR "expected six problems in the layouts:\n${out}")
endif()
foreach(expected
    "theme: 1, errors: 0"
    "product configuration: 1, errors: 1"
    "ProductConfig.json: \"showVersionText\" is not true or false."
    "Layouts/Broken.json: /children/1/size: expected an array of 2 numbers"
    "Layouts/Broken.json: /children/2/kind: unknown kind 'spirte'"
    "Layouts/Broken.json: /children/3/font: missing font 'Fonts/Comic'"
    "Layouts/Broken.json: /children/4/picture: missing picture 'Pictures/none'"
    "Layouts/Broken.json: /children/4/colour: unknown field 'colour' for kind 'image'"
    "Layouts/Truncated.json: bad JSON: ")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the output lacks \"${expected}\":\n${out}")
  endif()
endforeach()
