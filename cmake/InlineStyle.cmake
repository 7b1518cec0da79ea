# Puts the style sheet STYLE into the HTML page PAGE, in a style element of its own at the
# end of its head, so that the page needs no file beside it.
#
#   cmake -DPAGE=page.html -DSTYLE=style.css -P InlineStyle.cmake

file(READ ${PAGE} page)
file(READ ${STYLE} style)
string(FIND "${page}" "</head>" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PAGE} has no </head>")
endif()
string(REPLACE "</head>" "<style>\n${style}</style>\n</head>" page "${page}")
file(WRITE ${PAGE} "${page}")
