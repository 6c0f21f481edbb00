echo
ps -o pid,etime,args -u "$(id -u)" | sed 's/^/  /'
echo
printf '  Hit Enter to return to ORB*LOFT...'
read answer
