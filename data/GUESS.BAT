n=$(od -An -N2 -tu2 \
  /dev/urandom)
n=$((n % 100 + 1)); t=0
echo
echo '  A number, 1 to 100'
while printf '  Guess: '
do read g || exit 0
  case $g in ''|*[!0-9]*)
    echo '  A number.'
    continue;; esac
  t=$((t + 1))
  [ $g -eq $n ] && break
  [ $g -lt $n ] && w=Higher
  [ $g -gt $n ] && w=Lower
  echo "  $w."
done
echo "  Right! $t tries."
printf '\n  Hit Enter...'
read answer
