/* EXIT: 1
   RUN: zorb -E -P -ftabstop=4 %s
   RUN: zorb -E -P -ftabstop=0 %s */
	#error tab
