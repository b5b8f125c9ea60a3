# Makes the replay page template: page.html with three.js (when installed,
# replay/node_modules from `npm ci`) and the player inlined. quelt-sim puts a
# run's recording in place of @RECORDING@.
#   cmake -DSOURCE=DIR -DOUT=FILE -P make_page.cmake
file(READ ${SOURCE}/page.html page)
file(READ ${SOURCE}/player.js player)
set(three_file ${SOURCE}/node_modules/three/build/three.cjs)
if(EXISTS ${three_file})
  file(READ ${three_file} three)
  # The CommonJS build, run as a plain script: its exports become THREE.
  set(three "var THREE = (function () { var module = { exports: {} }, exports = module.exports;\n${three}\nreturn module.exports; })();")
else()
  message(STATUS "three.js is not installed (scripts/deps.sh runs npm ci in replay/): replay pages draw no 3D view")
  set(three "")
endif()
string(REPLACE "/* @PLAYER@ */" "${player}" page "${page}")
string(REPLACE "/* @THREE@ */" "${three}" page "${page}")
file(WRITE ${OUT}.part "${page}")
file(RENAME ${OUT}.part ${OUT})
