echo
ps -o pid,etime,args \
  -u "$(id -u)" |
  sed 's/^/  /'
echo
printf '  Hit Enter...'
read answer
