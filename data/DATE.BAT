echo
date '+  Today is %A,'
date '+  %d %B %Y, %H:%M.'
echo
c=
command -v cal>/dev/null \
  && c=cal
command -v ncal>/dev/null \
  && c='ncal -b'
[ -z "$c" ] ||
  $c | sed 's/^/  /'
echo
printf '  Hit Enter...'
read answer
