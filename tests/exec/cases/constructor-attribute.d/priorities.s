# Table entries of priorities 101 and 65000 as zorb writes them (the
# section suffix is 65535 minus the priority), for functions of
# constructor-attribute.c.
	.section	.ctors.00535,"w"
	.align 8
	.quad	_constructor_65000
	.section	.ctors.65434,"w"
	.align 8
	.quad	_constructor_101
	.section	.dtors.65434,"w"
	.align 8
	.quad	_destructor_101
	.section	.dtors.00535,"w"
	.align 8
	.quad	_destructor_65000
