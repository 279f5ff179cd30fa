" Quest files are plain *.txt files: a first line that opens a quest
" section ("<HEADER>", "<LOC_ 1>") makes them Morvane quest files.
autocmd BufRead,BufNewFile *.txt if getline(1) =~# '^<\(HEADER\|LOC_\|ACT_\)' | set filetype=morvane | endif
