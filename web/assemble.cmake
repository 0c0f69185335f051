# Makes the page one file: the HTML with its style, its script and the
# engine (its JavaScript, and its WebAssembly gzipped as base64) written
# into it: the
# page's script, and the worker's, which the page hands to the worker as
# text, each a bundle of its modules that runs strict in a scope of its own.
# -DTEMPLATE=page.html -DSECTIONS=form_sections.html|file_section.html -DSTYLE=page.css|steps.css|tutor.css
# -DSCRIPT=page.bundle.js -DWORKER=worker.bundle.js -DENGINE=engine.min.js -DWASM=engine.wasm.b64 -DOUTPUT=...
# Each of SECTIONS stands where the template names it: form_sections.html at
# <!--FORM-SECTIONS-->. The style is the files of STYLE, one after another.
function(strictscript file result)
  file(READ ${file} bundle)
  set(${result} "(function () {\n'use strict';\n${bundle}})();\n" PARENT_SCOPE)
endfunction()

# The HTML and the CSS without the indentation that their layout gives
# them (about 3 kB): no line of the template's text is in a <pre> or a
# <textarea> whose blanks would count.
string(REPLACE "|" ";" SECTIONS "${SECTIONS}")
string(REPLACE "|" ";" STYLE "${STYLE}")
file(READ ${TEMPLATE} page)
foreach(section IN LISTS SECTIONS)
  get_filename_component(name ${section} NAME_WE)
  string(TOUPPER "${name}" name)
  string(REPLACE "_" "-" name "${name}")
  file(READ ${section} text)
  string(FIND "${page}" "<!--${name}-->" at)
  if(at LESS 0)
    message(FATAL_ERROR "the template has no place for ${section}")
  endif()
  string(REPLACE "<!--${name}-->" "${text}" page "${page}")
endforeach()
set(style "")
foreach(sheet IN LISTS STYLE)
  file(READ ${sheet} text)
  string(APPEND style "${text}")
endforeach()
string(REGEX REPLACE "\n[ ]+" "\n" page "${page}")
string(REGEX REPLACE "\n[ ]+" "\n" style "${style}")
strictscript(${SCRIPT} script)
strictscript(${WORKER} worker)
file(READ ${ENGINE} engine)
file(READ ${WASM} wasm)
foreach(part style script worker engine)
  if("${${part}}" MATCHES "</script" OR "${${part}}" MATCHES "</style")
    message(FATAL_ERROR "the ${part} would end its element early")
  endif()
endforeach()
string(REPLACE "/*STYLE*/" "${style}" page "${page}")
string(REPLACE "/*ENGINE*/" "${engine}" page "${page}")
string(REPLACE "/*WASM*/" "${wasm}" page "${page}")
string(REPLACE "/*WORKER*/" "${worker}" page "${page}")
string(REPLACE "/*SCRIPT*/" "${script}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
