" Vim syntax file
" Language: Morvane quest files (main file and resource files)
" Colours section headers, keys, and in the values the numbers, variable
" names, operators, step letters, texts and the text markers "@" and "/".
if exists('b:current_syntax')
  finish
endif

syntax match morvaneHeader /^<.*$/ contains=morvaneHeaderNumber
syntax match morvaneHeaderNumber /-\?\d\+/ contained

" Keys, each leading into the kind of value it holds.
syntax match morvaneKey /^[^=<][^=]*\ze=/ nextgroup=morvaneFree
syntax match morvaneKey /^\(N\|NW\|W\|SW\|S\|SE\|E\|NE\|ActNum\|TextNum\|Steps\|Num\|BPSlots\|Var -\?\d\+N\)\ze=/ nextgroup=morvaneNumberValue
syntax match morvaneKey /^\(VarShowed\|VarPt\|Var -\?\d\+A\)\ze=/ nextgroup=morvaneNameValue
syntax match morvaneKey /^\(YslA\|Ysl\) -\?\d\+\ze=/ nextgroup=morvaneConditionValue
syntax match morvaneKey /^S -\?\d\+\ze=/ nextgroup=morvaneStepValue
syntax match morvaneKey /^Text -\?\d\+\ze=/ nextgroup=morvaneDescription
syntax match morvaneKey /^Res -\?\d\+\ze=/ nextgroup=morvaneFileValue

syntax match morvaneFree /=.*$/ contained contains=morvaneEquals
syntax match morvaneNumberValue /=.*$/ contained contains=morvaneEquals,morvaneNumber
syntax match morvaneNameValue /=.*$/ contained contains=morvaneEquals
syntax match morvaneFileValue /=.*$/ contained contains=morvaneEquals
syntax match morvaneDescription /=.*$/ contained contains=morvaneEquals,morvaneTextMarker
syntax match morvaneConditionValue /=.*$/ contained contains=morvaneEquals,morvaneOperator,morvaneNumber
syntax match morvaneStepValue /=.*$/ contained contains=morvaneEquals,morvaneStepLetter

syntax match morvaneEquals /\%(^[^=]*\)\@<==/ contained
syntax match morvaneOperator /[&@=><^+*:]/ contained
syntax match morvaneNumber /-\?\d\+\(\.\d\+\)\?/ contained
syntax match morvaneTextMarker /[@/]$/ contained
syntax match morvaneStepLetter /\%(^[^=]*=\)\@<=M/ contained nextgroup=morvaneMessage
syntax match morvaneStepLetter /\%(^[^=]*=\)\@<=[LP#$*VRS@rW]/ contained nextgroup=morvaneStepArgument
syntax match morvaneStepLetter /\%(^[^=]*=\)\@<=:/ contained nextgroup=morvaneStepCondition
syntax match morvaneMessage /.*$/ contained
syntax match morvaneStepArgument /.*$/ contained contains=morvaneOperator,morvaneNumber
syntax match morvaneStepCondition /[^:]*:/ contained contains=morvaneOperator,morvaneNumber nextgroup=morvaneInnerStep
syntax match morvaneInnerStep /M.*$/ contained contains=morvaneInnerLetter
syntax match morvaneInnerStep /[LP#$*VRS@rW].*$/ contained contains=morvaneInnerLetter,morvaneOperator,morvaneNumber
syntax match morvaneInnerLetter /\%(^[^=]*=:[^:]*:\)\@<=./ contained

highlight default link morvaneHeader Function
highlight default link morvaneHeaderNumber Number
highlight default link morvaneKey Identifier
highlight default link morvaneNumber Number
highlight default link morvaneNameValue Type
highlight default link morvaneConditionValue Type
highlight default link morvaneStepArgument Type
highlight default link morvaneStepCondition Type
highlight default link morvaneOperator Operator
highlight default link morvaneEquals Operator
highlight default link morvaneStepLetter Keyword
highlight default link morvaneInnerLetter Keyword
highlight default link morvaneFree String
highlight default link morvaneDescription String
highlight default link morvaneMessage String
highlight default link morvaneFileValue Include
highlight default link morvaneTextMarker SpecialChar

let b:current_syntax = 'morvane'
