number=$(( $(od -An -N2 -tu2 /dev/urandom) % 100 + 1 ))
tries=0
echo
echo '  I am thinking of a number from 1 to 100.'
while :; do
  printf '  Your guess: '
  read guess || exit 0
  case $guess in ''|*[!0-9]*) echo '  A number, please.'; continue;; esac
  tries=$((tries + 1))
  if [ "$guess" -lt "$number" ]; then echo '  Higher.'
  elif [ "$guess" -gt "$number" ]; then echo '  Lower.'
  else echo "  Right! $tries tries."; break; fi
done
echo
printf '  Hit Enter to return to ORB*LOFT...'
read answer
