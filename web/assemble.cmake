# Makes the page one file: the HTML with its style, its script and the
# engine (the WebAssembly inside its JavaScript) written into it. The
# script is its parts in order, and the worker's script, which the page
# hands to the worker as text, the parts that it names; each runs strict in
# a scope of its own.
# -DTEMPLATE=page.html -DSTYLE=page.css -DSCRIPTS=a.js,b.js -DWORKER=messages.js,worker.js -DENGINE=engine.js
# -DOUTPUT=...
function(joinscripts names result)
  string(REPLACE "," ";" files "${names}")
  set(joined "(function () {\n'use strict';\n")
  foreach(file IN LISTS files)
    file(READ ${file} part)
    string(APPEND joined "${part}")
  endforeach()
  string(APPEND joined "})();\n")
  set(${result} "${joined}" PARENT_SCOPE)
endfunction()

file(READ ${TEMPLATE} page)
file(READ ${STYLE} style)
joinscripts("${SCRIPTS}" script)
joinscripts("${WORKER}" worker)
file(READ ${ENGINE} engine)
foreach(part style script worker engine)
  if("${${part}}" MATCHES "</script" OR "${${part}}" MATCHES "</style")
    message(FATAL_ERROR "the ${part} would end its element early")
  endif()
endforeach()
string(REPLACE "/*STYLE*/" "${style}" page "${page}")
string(REPLACE "/*ENGINE*/" "${engine}" page "${page}")
string(REPLACE "/*WORKER*/" "${worker}" page "${page}")
string(REPLACE "/*SCRIPT*/" "${script}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
