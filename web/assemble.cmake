# Makes the page one file: the HTML with its style, its script and the
# engine (the WebAssembly inside its JavaScript) written into it.
# -DTEMPLATE=page.html -DSTYLE=page.css -DSCRIPT=page.js -DENGINE=engine.js -DOUTPUT=...
file(READ ${TEMPLATE} page)
file(READ ${STYLE} style)
file(READ ${SCRIPT} script)
file(READ ${ENGINE} engine)
foreach(part style script engine)
  if("${${part}}" MATCHES "</script" OR "${${part}}" MATCHES "</style")
    message(FATAL_ERROR "the ${part} would end its element early")
  endif()
endforeach()
string(REPLACE "/*STYLE*/" "${style}" page "${page}")
string(REPLACE "/*ENGINE*/" "${engine}" page "${page}")
string(REPLACE "/*SCRIPT*/" "${script}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
