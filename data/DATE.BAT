echo
date '+  Today is %A, %d %B %Y; the time is %H:%M.'
echo
if command -v ncal >/dev/null; then ncal -b | sed 's/^/  /'; elif command -v cal >/dev/null; then cal | sed 's/^/  /'; fi
echo
printf '  Hit Enter to return to ORB*LOFT...'
read answer
