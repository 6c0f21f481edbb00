set -- 'A place for everything, and everything in its place.' \
  'Well begun is half done.' 'Measure twice, cut once.' \
  'Make hay while the sun shines.' 'Many hands make light work.'
shift $(( $(od -An -N1 -tu1 /dev/urandom) % $# ))
echo
echo "  $1"
echo
printf '  Hit Enter to return to ORB*LOFT...'
read answer
