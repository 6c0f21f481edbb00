set -- \
 'Well begun, half done.' \
 'Look before you leap.' \
 'Waste not, want not.' \
 'Haste makes waste.' \
 'A place for everything.'
r=$(od -An -N1 -tu1 \
  /dev/urandom)
shift $((r % $#))
echo
echo "  $1"
echo
printf '  Hit Enter...'
read answer
