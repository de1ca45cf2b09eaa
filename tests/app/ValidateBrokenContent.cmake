# A copy of the shipped resources with the broken layouts of tests/data/layouts added:
# --validate-content must exit 1 and name each problem by file and JSON path.
# cmake -DAPP=<kivapp> -DASSETS=<assets> -DBROKEN=<folder of broken layouts> -DWORK=<folder> -P ValidateBrokenContent.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/assets)
file(COPY ${ASSETS}/Resources ${ASSETS}/StreamingAssets DESTINATION ${WORK}/assets)
file(REMOVE ${WORK}/assets/StreamingAssets/c1p2.mp4)
file(GLOB broken ${BROKEN}/*.json)
file(COPY ${broken} DESTINATION ${WORK}/assets/Resources/Layouts)
# And a product configuration with one entry of the wrong type.
file(READ ${WORK}/assets/Resources/ProductConfig.json config)
string(REPLACE "\"showVersionText\": true" "\"showVersionText\": \"yes\"" config "${config}")
# Two chapters that cannot be played ahead of the shipped ones (so c1p2 is in the third).
string(REPLACE "\"chapters\": [" "\"chapters\": [
  {\"elements\": [{\"type\": \"NONE\", \"target\": \"\"}, {\"type\": \"NONE\", \"target\": \"\"}]},
  {\"elements\": [{\"type\": \"MOVIE\", \"subType\": \"PART\", \"target\": \"c1p1\"}, {\"type\": \"JUMPER\", \"target\": \"Nowhere\"}]}," config "${config}")
file(WRITE ${WORK}/assets/Resources/ProductConfig.json "${config}")
# And a chapter screen whose second lessons are games that no chapter has.
file(READ ${WORK}/assets/Resources/Layouts/InterfaceCapitol.json screen)
string(REPLACE "\"Lesson2\"" "\"Joc2\"" screen "${screen}")
file(WRITE ${WORK}/assets/Resources/Layouts/InterfaceCapitol.json "${screen}")
# And test data with a file cut short, a picture that is not there and a data set missing a file.
set(tests ${WORK}/assets/Resources/Tests)
file(READ ${tests}/2026/MATE/Tests.json mate LIMIT 300)
file(WRITE ${tests}/2026/MATE/Tests.json "${mate}")
file(READ ${tests}/2025/ROMANA/Sprites.json sprites)
string(REPLACE "\"Tests/2025/Pictures/backpack_blue\"" "\"Tests/2025/Pictures/none\"" sprites "${sprites}")
file(WRITE ${tests}/2025/ROMANA/Sprites.json "${sprites}")
file(REMOVE ${tests}/2025/SCRIS/Texts.json)
# And a magazine with a detail picture gone, a page-area file cut short and an area leaving its folder.
set(revista ${WORK}/assets/Resources/revista)
file(REMOVE ${revista}/3_2.png)
file(WRITE ${revista}/areas/Page4.json "{\"Areas\": [")
file(READ ${revista}/areas/Page2.json areas)
string(REPLACE "\"2_1\"" "\"../../ProductConfig\"" areas "${areas}")
file(WRITE ${revista}/areas/Page2.json "${areas}")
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
    "chapters: 8, errors: 3"
    "ProductConfig.json: /chapters/0: chapter 0 (cap1) has only NONE actions: it has nothing to play"
    "ProductConfig.json: /chapters/1/elements/1/target: chapter 1 (cap2), action 1 (Nowhere - JUMPER - NONE): no scene is named \"Nowhere\""
    "ProductConfig.json: /chapters/2/elements/3/target: chapter 2 (cap3), action 3 (c1p2 - MOVIE - PART): the movie c1p2.mp4 is not in the streaming assets"
    "Layouts/Broken.json: /children/1/size: expected an array of 2 numbers"
    "Layouts/Broken.json: /children/2/kind: unknown kind 'spirte'"
    "Layouts/Broken.json: /children/3/font: missing font 'Fonts/Comic'"
    "Layouts/Broken.json: /children/4/picture: missing picture 'Pictures/none'"
    "Layouts/Broken.json: /children/4/colour: unknown field 'colour' for kind 'image'"
    "Layouts/Truncated.json: bad JSON: "
    "chapter screen: 1, errors: 15"
    "Layouts/InterfaceCapitol.json: /children/4: Capitols has 6 chapter roots for the 8 chapters of the product configuration"
    "Layouts/InterfaceCapitol.json: /children/4/children/0/children/4: Joc2 (game 2) has no action in chapter 0 (cap1) of the product configuration"
    "Layouts/InterfaceCapitol.json: /children/4/children/5: chapter 5 (cap6): the action c4p2 (lesson 2) has no element on the chapter screen"
    "test data: 16, errors: 3"
    "Tests/2026/MATE/Tests.json: bad JSON: JSON parse error at line "
    "Tests/2025/ROMANA/Sprites.json: /spritesArrayDefintion/0/ExerciceDefinitions/0/answerSprites/0: missing picture 'Tests/2025/Pictures/none'"
    "Tests/2025/SCRIS/Texts.json: no such file"
    "magazine: 7, errors: 4"
    "pages: 16, details: 31, areas: 11"
    "revista/Revista.json: /spreads/1: the detail picture revista/3_2 is missing"
    "revista/areas/Page4.json: not readable as page areas"
    "revista/areas/Page2.json: /Areas/1/Metadata: the picture revista/3_2 is missing"
    "revista/areas/Page2.json: /Areas/0/Metadata: the name \"../../ProductConfig\" is refused: it leaves the resource folder")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the output lacks \"${expected}\":\n${out}")
  endif()
endforeach()
